-- Stage 4, "Thunderhead Armada": a sky fleet riding a thunderstorm. Drone swarms fill the air
-- in slow formations, frigates rake the ship with aimed streams, storm carriers drop lightning
-- curtains with a break in them, and flight decks launch drones that dive on command; the
-- Dreadnought closes the storm with broadside walls, a turning thunder flower and a lightning
-- spiral, and steams away over the top of the field when its time is up.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen, pi/2 right.
-- The stage script sits at (0, 0), so blOffset(x, y) in top places a launch on the field.

dofile("data/stage_kit.lua")
stageName = "Thunderhead Armada"

STEEL = {0.7, 0.78, 0.9}
BOLT = {0.65, 0.85, 1.0}
VOLT = {0.9, 0.6, 1.0}
SIGNAL = {1.0, 0.4, 0.35}
BRASS = {1.0, 0.8, 0.4}
STORM = {0.5, 0.55, 0.8}

------------------------------------------------------------------------------------------
-- Scene 1: the picket line

-- Drones drift down in formation, weaving a little, and now and then fire an aimed pair that
-- frames the ship or a small gap ring; they leave through the bottom.
function swarmDrone(phase)
  local t = getTurn()
  if t % 8 == 0 then
    setSpeed(0.5 * math.sin(t * 0.02 + phase), 0.55)
  end
  if t > 30 and getY() < 300 then
    if every(t + phase * 17, 70) then
      shots(4, BOLT); blAim()
      fan(2, faster(1.4), 0, 0.2)
    elseif every(t + phase * 29, 190) then
      shots(3, STEEL)
      gapRing(scaled(10), faster(1.0), 0)
    end
  end
  wait(0)
end

-- Frigates cross low over the top and rake the ship with aimed streams of arrows.
function rakingFrigate()
  local t = getTurn()
  if t > 20 and every(t, 45) and getX() > 10 and getX() < getMaxX() - 10 then
    shots(1, SIGNAL)
    stream(scaled(4), faster(2.6), 0.3)
  end
  wait(0)
end

-- A storm carrier crosses the top and drops lightning curtains whose break follows the ship
-- a little behind, swinging to and fro.
function stormCarrier()
  local t = getTurn()
  if t > 20 and every(t, 70) and getX() > 0 and getX() < getMaxX() then
    shots(4, VOLT)
    curtain(20, 300 / scaled(18), getPlayerX() + 50 * math.sin(t * 0.02), 22, faster(1.2))
  end
  if every(t, 9) then
    shots(3, STORM); blAbs()
    fire(faster(1.0), PI / 2 + 1.2 * math.sin(t * 0.05))
  end
  wait(0)
end

------------------------------------------------------------------------------------------
-- Scene 2: the carrier group

-- A flight deck comes down, launches drones it holds, and orders them to dive at the ship;
-- between launches it turns a slow fan. When it leaves or is lost, its drones scatter.
function flightDeck(side)
  local t = getTurn()
  if t < 80 then wait(80 - t) return end
  if t == 81 then setSpeed(0, 0.05) end
  if t > 760 then
    noticeChilden("scatter")
    leave(side * 0.9, -0.7)
    return
  end
  local cycle = t % period(150)
  throwOrCall(cycle == 0, cycle == within(150, 70), "dive", function()
    holding("deckDrone", 2, BRASS); blLife(4); blPolarCoord(); blAbs()
    for i = 0, 3 do
      blOffset((i - 1.5) * 26, 12)
      fire(0.8, (i - 1.5) * 0.5)
    end
  end)
  if every(t, 6) then
    shots(4, BRASS); blAbs()
    fire(faster(1.3), side * (0.3 + 0.9 * math.sin(t * 0.017)))
  end
  wait(0)
end

function flightDeck_quit(side)
  noticeChilden("scatter")
  noticeParent("deckDown")
end

-- A deck drone brakes out of the launch, hangs, and waits for orders.
function deckDrone()
  local t = getTurn()
  if t < 40 then
    changeSpeed(0.8 * (1 - t / 40) + 0.02)
    wait(3)
    return
  end
  wait(10000)
end

-- The dive: the drone turns on the ship, speeds up and fires an aimed pair as it goes.
function deckDrone_dive()
  if getLife() <= 0 then return end
  changeDirectionAim(0.15)
  changeSpeed(faster(1.8))
  shots(4, BRASS); blAim()
  fan(2, faster(1.6), 0, 0.18)
end

function deckDrone_scatter()
  if getLife() <= 0 then return end
  changeDirectionAbs(PI - getX() * 0.01)
  changeSpeed(1.5)
end

-- A drone lost: its deck answers with a gap ring.
function flightDeck_droneLost(side)
  if getLife() <= 0 then return end
  shots(3, STEEL)
  gapRing(scaled(14), faster(1.0), 0)
end

function deckDrone_quit()
  noticeParent("droneLost")
end

-- A thunder gunship hovers and turns a four-armed flower, the arms' speeds swelling and
-- fading; its big charge shells burst into gap rings when it calls.
function thunderGunship(sense)
  local t = getTurn()
  if t < 90 then wait(90 - t) return end
  if t == 91 then setSpeed(0, 0.03) end
  if t > 720 then leave(0, -0.8) return end
  if every(t, 6) then
    local arms = scaled(4)
    local step = math.floor(t / 6) % 9
    shots(4, VOLT)
    armsFrom(arms, faster(0.9 + 0.07 * step), sense * t * 0.008 + step * 0.03)
  end
  local cycle = t % period(110)
  throwOrCall(cycle == 0, cycle == within(110, 55), "burst", function()
    holding("chargeShell", 2, BOLT); blAim()
    fan(3, faster(1.0), 0, 0.9)
  end)
  wait(0)
end

function chargeShell()
  wait(10000)
end

function chargeShell_burst()
  if getLife() <= 0 then return end
  shots(4, BOLT)
  gapRing(scaled(16), faster(1.0), 0)
  noticeParent("shellBurst")
  vanish()
end

-- The gunship answers the first burst of each volley with a pair of arrows that frame the
-- ship.
function thunderGunship_shellBurst(sense)
  if not firstCallThisTurn() then return end
  shots(1, BOLT); blAim()
  fan(2, faster(2.0), 0, 0.16)
end

------------------------------------------------------------------------------------------
-- Scene 3: the Dreadnought

-- The Dreadnought sways about the middle of the field: broadsides while fresh, the thunder
-- flower once hurt below 70 % of its life or after turn 1250, the lightning spiral below 35 %
-- or after turn 2400; after turn 3400 it steams away over the top of the field. Its volleys
-- count the turns of their phase.
function dreadnought()
  threePhaseBoss(110, 3400, dreadnought_steamAway,
                 function(t) setSpeed(swayX(t, 110, 75, 0.008), 0) end,
                 function(t) return threePhases(t, 0.7, 1250, 0.35, 2400) end,
                 {dreadnought_broadside, dreadnought_thunderFlower, dreadnought_lightning}, 0)
end

-- Phase 1: broadside walls roll down with a break near the ship, escort drones are launched
-- from the wings, and gap rings fill the air between the walls.
function dreadnought_broadside(t, p)
  if every(p, 90) then
    shots(4, STEEL)
    curtain(24, 300 / scaled(20), getPlayerX() + 45 * math.sin(p * 0.017), 22, faster(1.1))
  end
  if every(p, 14) then
    shots(3, BOLT)
    gapRing(scaled(22), faster(1.0), 0.08 * math.sin(p * 0.03))
  end
  dreadnought_escorts(p)
  if every(p, 100) then
    shots(1, SIGNAL)
    stream(3, faster(2.4), 0.3)
  end
end

-- In every phase the wings launch escort drones, which join the swarm.
function dreadnought_escorts(p)
  if every(p, 70) then
    blClear(); blName("swarmDrone"); shotsOf(2, BOLT); blLife(4); blPlaneCoord()
    for side = -1, 1, 2 do
      for row = 0, 1 do
        blOffset(side * (50 + 22 * row), 10); blId(side + row)
        fire(side * 0.3, 0.5)
      end
    end
  end
end

-- Phase 2: a five-armed thunder flower turning back and forth, and shells that split in
-- two when the Dreadnought calls; aimed streams keep coming.
function dreadnought_thunderFlower(t, p)
  if every(p, 6) then
    local arms = scaled(5)
    local step = math.floor(p / 6) % 10
    local turn = 1.5 * math.sin(p * 0.005)
    shots(4, VOLT); blAbs()
    for k = 0, arms - 1 do
      fire(faster(0.85 + 0.06 * step), turn + k * 2 * PI / arms + step * 0.035)
    end
  end
  if every(p, 16) then
    shots(3, STEEL)
    gapRing(scaled(20), faster(1.0), 0)
  end
  local cycle = p % period(100)
  throwOrCall(cycle == 0, cycle == within(100, 60), "split", function()
    holding("splitShell", 2, BRASS); blAim()
    fan(4, faster(1.1), 0, 0.5)
  end)
  if every(p, 110) then
    shots(1, SIGNAL)
    stream(3, faster(2.4), 0.3)
  end
  dreadnought_escorts(p)
end

function splitShell()
  wait(10000)
end

function splitShell_split()
  if getLife() <= 0 then return end
  local d = getDirection()
  shots(4, BRASS); blAbs()
  fan(scaled(5), faster(1.3), d - 0.5, 0.12)
  fan(scaled(5), faster(1.3), d + 0.5, 0.12)
  vanish()
end

-- Phase 3: a two-armed lightning spiral that winds and unwinds, beads that brake and re-aim
-- at the Dreadnought's call, and gap rings.
function dreadnought_lightning(t, p)
  if every(p, 4) then
    shots(4, BOLT)
    armsFrom(2, faster(1.3), 3 * math.sin(p * 0.0035))
  end
  if every(p, 18) then
    shots(3, VOLT)
    gapRing(scaled(22), faster(0.95), 0)
  end
  local cycle = p % period(120)
  throwOrCall(cycle < within(120, 40) and p % 5 == 0, cycle == within(120, 80), "reaim", function()
    holding("stallingBead", 1, SIGNAL); blAbs()
    fire(faster(1.8), p * 0.37)
  end)
  if every(p, 120) then
    shots(1, SIGNAL)
    stream(4, faster(2.4), 0.3)
  end
  dreadnought_escorts(p)
end

function stallingBead()
  brakeAndHang(40)
end

function stallingBead_reaim()
  if getLife() <= 0 then return end
  changeDirectionAim(0.3 * math.sin(getX() * 0.9 + getY()))
  changeSpeed(faster(1.7))
end

-- Time is up: the Dreadnought steams away over the top of the field.
function dreadnought_steamAway()
  bossLeaves(-1.1, 2, "reaim")
end

function dreadnought_quit()
  bossDestroyed()
end

------------------------------------------------------------------------------------------
-- The timeline

-- A flight deck destroyed: a frigate comes in to cover the gap it left.
function top_deckDown()
  enemy("rakingFrigate", 52, SIGNAL, 20, -8, 60, 1.2, 0)
end

-- A formation of drones, `rows` rows of `cols`, centred on x and entering from the top.
function formation(x, rows, cols)
  for r = 0, rows - 1 do
    for c = 0, cols - 1 do
      enemy("swarmDrone", 2, BOLT, 4, x + (c - (cols - 1) / 2) * 28, -8, 0, 0.55,
            (r * cols + c) % 7)
    end
    pause(30)
  end
end

function frigatePass(fromLeft, y)
  if fromLeft then
    enemy("rakingFrigate", 52, SIGNAL, 20, -8, y, 1.2, 0)
  else
    enemy("rakingFrigate", 52, SIGNAL, 20, getMaxX() + 8, y, -1.2, 0)
  end
end

function top()
  newScene()
  pause(90)
  formation(100, 3, 4)
  pause(100)
  formation(200, 3, 4)
  pause(150)
  frigatePass(true, 50)
  formation(60, 3, 3)
  formation(240, 3, 3)
  pause(20)
  enemy("stormCarrier", 50, STORM, 110, -8, 30, 0.8, 0)
  formation(150, 4, 5)
  pause(300)
  frigatePass(false, 70)
  pause(100)
  frigatePass(true, 40)
  formation(60, 2, 3)
  formation(240, 2, 3)
  pause(140)
  formation(80, 3, 3)
  frigatePass(false, 55)
  formation(220, 3, 3)
  pause(250)
  enemy("stormCarrier", 50, STORM, 110, getMaxX() + 8, 30, -0.8, 0)
  pause(200)
  formation(150, 4, 6)
  frigatePass(false, 85)
  formation(70, 2, 3)
  formation(230, 2, 3)
  pause(300)
  frigatePass(true, 60)
  pause(150)
  frigatePass(false, 45)
  formation(100, 2, 4)
  pause(100)
  frigatePass(true, 80)
  pause(200)

  newScene()
  pause(60)
  enemy("flightDeck", 51, BRASS, 90, 80, -8, 0, 1.0, -1)
  enemy("flightDeck", 51, BRASS, 90, 220, -8, 0, 1.0, 1)
  pause(150)
  frigatePass(true, 90)
  formation(80, 3, 3)
  formation(220, 3, 3)
  formation(150, 3, 5)
  pause(200)
  enemy("thunderGunship", 53, VOLT, 110, 150, -8, 0, 1.0, 1)
  frigatePass(true, 75)
  pause(300)
  frigatePass(false, 50)
  formation(150, 3, 4)
  pause(110)
  formation(70, 3, 3)
  formation(230, 3, 3)
  frigatePass(true, 50)
  pause(200)
  enemy("stormCarrier", 50, STORM, 110, -8, 30, 0.8, 0)
  pause(200)
  enemy("thunderGunship", 53, VOLT, 110, 80, -8, 0, 1.0, -1)
  enemy("flightDeck", 51, BRASS, 90, 230, -8, 0, 1.0, 1)
  formation(150, 3, 4)
  pause(210)
  frigatePass(true, 40)
  formation(150, 4, 5)
  pause(300)
  frigatePass(false, 65)
  formation(100, 3, 3)
  formation(200, 3, 3)
  pause(120)

  bossScene("dreadnought", 50, 3600, {0.55, 0.6, 0.85}, 0.9, 30, nil, 120, "Dreadnought")
  stageEnd()
end
